// Writes the seed records for the record fuzzer into the folder named on the command line.
#include "tests/persist/GrownRecord.h"
#include "tests/persist/RecordBytes.h"
#include "tests/support/SeedFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
   if (argc != 2)
   {
      std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
      return 2;
   }
   CTestChart chart;
   bool bOk = WriteSeed(argv[1], "new.rec", StoreRecord(chart));

   chart.m_nDataSource = kSourceCsvLocal;
   chart.m_strFileName = _T("C:\\data\\sales.csv");
   // MFC's archive format keeps a string length below 255 in one byte, so 300 characters bring in
   // the wider length form.
   chart.m_strTitle = CString(_T('T'), 300);
   chart.m_arrDataSets.Add(_T("Sales|1|#C0C0C0|255|#808080"));
   chart.m_arrDataSets.Add(_T("Costs|2|#336699|128|#000000"));
   chart.m_mapBreakpoints.SetAt(_T("1"), _T("20"));
   chart.m_mapBreakpoints.SetAt(_T("2"), _T("14|x"));
   // The write stands before bOk, so one failure is remembered without skipping the seeds after
   // it.
   bOk = WriteSeed(argv[1], "filled.rec", StoreRecord(chart)) && bOk;
   // Put together from its two parts: the filled chart's settings, then a map with the single
   // entry -1 to 12 in place of the chart's own two.
   bOk = WriteSeed(argv[1], "ansi.rec", Concat(SettingsItems(chart, 100, true), MapItem({{_T("-1"), _T("12")}}, true))) && bOk;
   CGrownChart grown;
   grown.m_nAdded = 0;
   bOk = WriteSeed(argv[1], "grown.rec", StoreRecord(grown)) && bOk;
   if (!bOk)
      std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
   return bOk ? 0 : 1;
}
