// Replays fuzz inputs without the fuzzer: every file named, or found in a folder named,
// goes once through the fuzz target's entry point.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize);

namespace
{
void Replay(const std::filesystem::path& path)
{
   std::ifstream in(path, std::ios::binary);
   const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
   LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
}  // namespace

int main(int argc, char** argv)
{
   int nInputs = 0;
   for (int i = 1; i < argc; ++i)
   {
      const std::filesystem::path path(argv[i]);
      if (!std::filesystem::is_directory(path))
      {
         Replay(path);
         ++nInputs;
         continue;
      }
      for (const auto& entry : std::filesystem::directory_iterator(path))
         if (entry.is_regular_file())
         {
            Replay(entry.path());
            ++nInputs;
         }
   }
   std::printf("replayed %d inputs\n", nInputs);
   return nInputs > 0 ? 0 : 1;
}
