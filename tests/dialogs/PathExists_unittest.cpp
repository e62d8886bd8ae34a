// Tests of the path test on files and folders under Wine.
#include "dialogs/PathExists.h"

#include "tests/dialogs/DialogTesting.h"

// Asks PathExists about a file, a folder and a missing name, each once as a file and once as a
// folder, so a path that exists as the other kind must give FALSE.
TEST(PathExists, TellsFilesFromFolders)
{
   const CString strFile = dlgtest::WinPath(CHARTJS_MDB_DIR "/catalog.mdb");
   const CString strFolder = dlgtest::WinPath(CHARTJS_MDB_DIR);
   const CString strMissing = dlgtest::WinPath(CHARTJS_MDB_DIR "/missing.mdb");
   const struct
   {
      // The references bind to the strings above, which outlive the table.
      const CString& strPath;
      BOOL bFolder;
      BOOL bExpected;
   } cases[] = {
      {strFile, FALSE, TRUE},
      {strFile, TRUE, FALSE},
      {strFolder, FALSE, FALSE},
      {strFolder, TRUE, TRUE},
      {strMissing, FALSE, FALSE},
      {strMissing, TRUE, FALSE},
   };
   for (const auto& c : cases)
      EXPECT_EQ(PathExists(c.strPath, c.bFolder), c.bExpected) << AfxUtf16ToUtf8(c.strPath) << " " << c.bFolder;
}
