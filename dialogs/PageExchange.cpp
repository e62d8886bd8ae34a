// The exchange routine of each kind of row, run in the order of a page's rows.
#include "PageExchange.h"

#include "controls/ColorPicker.h"

namespace
{
// The switch reads only the pointer that the row's kind guarantees, since the row builders leave
// the others null. The two kSet kinds return without touching the control or the setting, because
// the page moves those values itself.
void RunExchangeRow(CDataExchange* pDX, CChartSettings& page, const CExchangeRow& row)
{
   switch (row.nKind)
   {
   case kExchangeControl:
      DDX_Control(pDX, row.nID, row.pfnControl(page));
      return;
   case kExchangeText:
      DDX_Text(pDX, row.nID, page.*row.pText);
      return;
   case kExchangeNumber:
      DDX_Text(pDX, row.nID, page.*row.pInt);
      return;
   case kExchangeCBIndex:
      DDX_CBIndex(pDX, row.nID, page.*row.pInt);
      return;
   case kExchangeCBString:
      DDX_CBString(pDX, row.nID, page.*row.pText);
      return;
   case kExchangeColorPicker:
      DDX_ColorPicker(pDX, row.nID, page.*row.pColor);
      return;
   case kSetBySelection:
   case kSetByListItems:
      return;
   }
}
}  // namespace

// The same order serves loading and saving. A routine that refuses a value ends the run, so
// earlier settings are already stored while later ones keep their old values.
void RunExchangeRows(CDataExchange* pDX, CChartSettings& page, CExchangeRows rows)
{
   for (const CExchangeRow& row : rows)
      RunExchangeRow(pDX, page, row);
}
