// The chart script's part that draws the chart's text at the font size the page's breakpoint
// rules give the chart's element.
#include "BreakpointFonts.h"

// The library draws text at the sizes of its options, not at the element's CSS size, so the
// part reads the size the rules give the element, at once and whenever the window's width
// changes, and scales every text by it against the general size the script set, keeping
// their proportions. It runs right after the chart is made, while the global default still
// holds this chart's general size. Sizes the options leave to that default, such as a
// radar's point labels, are scaled from it. The library draws a scale's tick labels with the
// minor and major tick options, which took their size from the ticks when the chart was
// made. An update merges the options into new objects, so the texts are looked up again
// each time; their order stays.
void AppendBreakpointFonts(CString& strScript)
{
   strScript += _T("   (function (chart, element)\r\n")
                _T("   {\r\n")
                _T("      var general = Chart.defaults.global.defaultFontSize;\r\n")
                _T("      var shown = general;\r\n")
                _T("      function texts()\r\n")
                _T("      {\r\n")
                _T("         var options = chart.options;\r\n")
                _T("         var scales = options.scales ? options.scales.xAxes.concat(options.scales.yAxes) : options.scale ? [options.scale] : [];\r\n")
                _T("         var list = [options.legend.labels, options.title];\r\n")
                _T("         for (var i = 0; i < scales.length; ++i)\r\n")
                _T("         {\r\n")
                _T("            list.push(scales[i].ticks, scales[i].ticks.minor, scales[i].ticks.major, scales[i].scaleLabel);\r\n")
                _T("            if (scales[i].pointLabels)\r\n")
                _T("               list.push(scales[i].pointLabels);\r\n")
                _T("         }\r\n")
                _T("         return list;\r\n")
                _T("      }\r\n")
                _T("      var sizes = texts().map(function (text) { return text.fontSize || general; });\r\n")
                _T("      function fit()\r\n")
                _T("      {\r\n")
                _T("         var size = parseFloat(getComputedStyle(element).fontSize);\r\n")
                _T("         if (!(size > 0) || size === shown)\r\n")
                _T("            return;\r\n")
                _T("         shown = size;\r\n")
                _T("         var list = texts();\r\n")
                _T("         for (var i = 0; i < list.length; ++i)\r\n")
                _T("            list[i].fontSize = sizes[i] * size / general;\r\n")
                _T("         chart.update();\r\n")
                _T("      }\r\n")
                _T("      if (!element)\r\n")
                _T("         return;\r\n")
                _T("      window.addEventListener('resize', fit);\r\n")
                _T("      fit();\r\n")
                _T("   })(chart, document.getElementById('zq_$ID$'));\r\n");
}
