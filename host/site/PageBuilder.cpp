// The page builder (see PageBuilder.h). The page's own literal text is all in this file, in
// the order it is written.
#include "host/site/PageBuilder.h"

#include "extension/DataSources.h"
#include "extension/HostInterface.h"

#include <algorithm>

namespace
{
// What one chart contributes, with its identifier in place of the placeholder.
struct CChartTexts
{
   CString strHeader;
   CString strElement;
   CString strStyle;
   CString strScript;
   CString strDefaultBreakpointStyle;
   // One entry for each breakpoint, in the order of the list given to AskChart; StyleSheet finds a
   // breakpoint's style by that position.
   std::vector<CString> arrBreakpointStyles;
};

// Takes the text by value because Replace changes it in place; every occurrence of the placeholder
// gets the identifier.
CString WithId(CString strText, const CString& strId)
{
   strText.Replace(kIdPlaceholder, strId);
   return strText;
}

// Collects a chart's texts in one pass. The rectangle, number, publish folders and page layout are
// set first, because the texts are asked of an object in that state. The same folder array goes to
// each chart of the page. arrBreakpoints must be the sorted list that StyleSheet walks later.
CChartTexts AskChart(const CPageChart& chart, const std::vector<CPageBreakpoint>& arrBreakpoints,
   CStringArray& arrPublishFolders)
{
   CQuillonExtension& object = *chart.pChart;
   object.Move(&chart.rcBounds);
   object.SetID(chart.nNumber);
   object.SetPublishFolders(arrPublishFolders);
   object.LoadBreakpointData(kDefaultBreakpoint, 0);

   CChartTexts texts;
   texts.strHeader = WithId(object.GetHeaderHtml(), chart.strId);
   texts.strElement = WithId(object.GetHtml(_T("")), chart.strId);
   texts.strStyle = WithId(object.GetCSS(), chart.strId);
   texts.strScript = WithId(object.GetEndOfBodyHTML(), chart.strId);
   texts.strDefaultBreakpointStyle = WithId(object.GetBreakPointCSS(0, 0, kDefaultBreakpoint, 0), chart.strId);
   // The object holds one layout at a time, so each breakpoint is loaded before its style is asked
   // for.
   for (const CPageBreakpoint& breakpoint : arrBreakpoints)
   {
      object.LoadBreakpointData(breakpoint.nNumber, 0);
      texts.arrBreakpointStyles.push_back(WithId(object.GetBreakPointCSS(0, 0, breakpoint.nNumber, 0), chart.strId));
   }
   // Without this the object would stay in the last breakpoint's layout, and whoever uses it after
   // the build would find that one instead of the page's own.
   object.LoadBreakpointData(kDefaultBreakpoint, 0);
   return texts;
}

// Narrower layouts come later, so that the narrowest one that applies wins.
std::vector<CPageBreakpoint> WidestFirst(std::vector<CPageBreakpoint> arrBreakpoints)
{
   // Widths 480, 1024, 768 become 1024, 768, 480. In a 400 pixel window all three queries match,
   // and of equally specific rules the last one counts, so 480 wins. The sort is stable, so
   // breakpoints of equal width keep the order they were given in.
   std::stable_sort(arrBreakpoints.begin(), arrBreakpoints.end(),
      [](const CPageBreakpoint& a, const CPageBreakpoint& b) { return a.nWidth > b.nWidth; });
   return arrBreakpoints;
}

// Absolutely placed charts do not stretch the element around them, so main needs an explicit
// height: the lowest bottom edge. Charts that end at 300 and 450 give 450, and a page without
// charts gives 0.
int PageHeight(const std::vector<CPageChart>& arrCharts)
{
   int nHeight = 0;
   for (const CPageChart& chart : arrCharts)
      nHeight = std::max(nHeight, static_cast<int>(chart.rcBounds.bottom));
   return nHeight;
}

// Works through the source once, character by character, so the ampersand of an escape just added
// is not escaped again. Quotes stay as they are: the result fits between tags, not inside an
// attribute value.
CString EscapeHtmlText(const CString& str)
{
   CString strEscaped;
   for (int i = 0; i < str.GetLength(); ++i)
   {
      switch (str[i])
      {
      case '&': strEscaped += _T("&amp;"); break;
      case '<': strEscaped += _T("&lt;"); break;
      case '>': strEscaped += _T("&gt;"); break;
      default: strEscaped += str[i]; break;
      }
   }
   return strEscaped;
}

CString PixelLine(LPCTSTR pszProperty, int nValue)
{
   CString strLine;
   strLine.Format(_T("   %s: %dpx;\r\n"), pszProperty, nValue);
   return strLine;
}

// The page's heading is its title, for those who find their way by headings; the page shows
// no title, so the heading is clipped to nothing and taken out of the flow.
CString PageRule(const CPageLayout& layout, int nHeight)
{
   // The relative position makes main the origin for the charts' absolute coordinates; without it
   // they would count from the browser window's edge while main is centred by its automatic
   // margins.
   return _T("main\r\n")
          _T("{\r\n")
          _T("   position: relative;\r\n")
          _T("   margin: 0 auto;\r\n")
      + PixelLine(_T("width"), layout.nWidth) + PixelLine(_T("height"), nHeight) + _T("}\r\n")
      + _T("main > h1\r\n")
        _T("{\r\n")
        _T("   position: absolute;\r\n")
        _T("   width: 1px;\r\n")
        _T("   height: 1px;\r\n")
        _T("   margin: -1px;\r\n")
        _T("   padding: 0;\r\n")
        _T("   border: 0;\r\n")
        _T("   overflow: hidden;\r\n")
        _T("   clip: rect(0 0 0 0);\r\n")
        _T("   clip-path: inset(50%);\r\n")
        _T("   white-space: nowrap;\r\n")
        _T("}\r\n");
}

// The element that places the chart on the page holds its canvas.
CString ElementId(const CPageChart& chart)
{
   // The div in Body and the selector in PlacementRule both take the name from here, so they
   // cannot drift apart. A chart c1 sits in zq_c1, which leaves the plain identifier to the
   // chart's own texts.
   return _T("zq_") + chart.strId;
}

// Turns the rectangle's edges into a position and a size: left 20 and right 320 give a left of
// 20px and a width of 300px.
CString PlacementRule(const CPageChart& chart)
{
   const RECT& rc = chart.rcBounds;
   return _T("#") + ElementId(chart) + _T("\r\n")
          _T("{\r\n")
          _T("   position: absolute;\r\n")
      + PixelLine(_T("left"), rc.left) + PixelLine(_T("top"), rc.top)
      + PixelLine(_T("width"), rc.right - rc.left) + PixelLine(_T("height"), rc.bottom - rc.top) + _T("}\r\n");
}

// Leaves the block open; StyleSheet adds the breakpoint's rules and then the closing brace.
CString MediaQueryOpening(const CPageBreakpoint& breakpoint)
{
   CString strOpening;
   strOpening.Format(_T("@media only screen and (max-width: %dpx)\r\n{\r\n"), breakpoint.nWidth);
   return strOpening;
}

// Every chart gives the same tag for the charting library; the page loads it once.
CString HeaderTags(const std::vector<CChartTexts>& arrTexts)
{
   CString strTags;
   for (size_t i = 0; i < arrTexts.size(); ++i)
   {
      const CString& strHeader = arrTexts[i].strHeader;
      // Looks only at the charts before this one, so the first of several equal headers is kept
      // and the tags stay in chart order.
      const bool bSeen = std::any_of(arrTexts.begin(), arrTexts.begin() + static_cast<std::ptrdiff_t>(i),
         [&](const CChartTexts& texts) { return texts.strHeader == strHeader; });
      if (!bSeen)
         strTags += strHeader;
   }
   return strTags;
}

// Entry i of arrCharts and entry i of arrTexts must belong to the same chart. The media queries
// come after all the default rules, since an equally specific rule overrides only what stands
// before it.
CString StyleSheet(const CPageLayout& layout, const std::vector<CPageBreakpoint>& arrBreakpoints,
   const std::vector<CPageChart>& arrCharts, const std::vector<CChartTexts>& arrTexts)
{
   CString strStyle = PageRule(layout, PageHeight(arrCharts));
   for (size_t i = 0; i < arrCharts.size(); ++i)
      strStyle += PlacementRule(arrCharts[i]) + arrTexts[i].strStyle + arrTexts[i].strDefaultBreakpointStyle;
   for (size_t b = 0; b < arrBreakpoints.size(); ++b)
   {
      strStyle += MediaQueryOpening(arrBreakpoints[b]);
      for (const CChartTexts& texts : arrTexts)
         strStyle += texts.arrBreakpointStyles[b];
      strStyle += _T("}\r\n");
   }
   return strStyle;
}

// A page without a title gets no heading rather than an empty one.
CString Body(const CPageLayout& layout, const std::vector<CPageChart>& arrCharts, const std::vector<CChartTexts>& arrTexts)
{
   CString strBody = _T("<main>\r\n");
   if (!layout.strTitle.IsEmpty())
      strBody += _T("<h1>") + EscapeHtmlText(layout.strTitle) + _T("</h1>\r\n");
   // Follows the project's chart order, which also decides stacking: where two placed charts
   // overlap, the later one is painted on top unless a style says otherwise.
   for (size_t i = 0; i < arrCharts.size(); ++i)
      strBody += _T("<div id=\"") + ElementId(arrCharts[i]) + _T("\">") + arrTexts[i].strElement + _T("</div>\r\n");
   strBody += _T("</main>\r\n");
   // The scripts follow all the elements, so one that runs while the page is still loading already
   // finds its chart's element.
   for (const CChartTexts& texts : arrTexts)
      strBody += texts.strScript;
   return strBody;
}
}

CBuiltPage BuildPage(const CPageLayout& layout, const std::vector<CPageChart>& arrCharts,
   CStringArray& arrPublishFolders)
{
   // Sorted once and used for both asking the charts and writing the style sheet; two different
   // orders would put styles under the wrong media query.
   const std::vector<CPageBreakpoint> arrBreakpoints = WidestFirst(layout.arrBreakpoints);
   std::vector<CChartTexts> arrTexts;
   for (const CPageChart& chart : arrCharts)
      arrTexts.push_back(AskChart(chart, arrBreakpoints, arrPublishFolders));

   CBuiltPage page;
   // The title is escaped, but the language goes into the attribute as it is, so it must already
   // be a valid language tag.
   page.strText = _T("<!DOCTYPE html>\r\n")
                  _T("<html lang=\"") + layout.strLanguage + _T("\">\r\n")
                  _T("<head>\r\n")
                  _T("<meta charset=\"utf-8\">\r\n")
                  _T("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n")
                  _T("<title>") + EscapeHtmlText(layout.strTitle) + _T("</title>\r\n")
      + HeaderTags(arrTexts)
      + _T("<style>\r\n") + StyleSheet(layout, arrBreakpoints, arrCharts, arrTexts) + _T("</style>\r\n")
      + _T("</head>\r\n")
        _T("<body>\r\n")
      + Body(layout, arrCharts, arrTexts)
      + _T("</body>\r\n")
        _T("</html>\r\n");
   // One chart with a server data source is enough to make the whole page a server page. A source
   // number that FindDataSource does not know counts as not needing the server, and so does a page
   // without charts.
   page.bServerPage = std::any_of(arrCharts.begin(), arrCharts.end(), [](const CPageChart& chart) {
      const CDataSource* pSource = FindDataSource(chart.pChart->m_nDataSource);
      return pSource != nullptr && pSource->bServer;
   });
   return page;
}

LPCTSTR PageExtension(const CBuiltPage& page)
{
   return page.bServerPage ? _T(".php") : _T(".html");
}
