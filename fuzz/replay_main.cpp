// Runs a fuzz target over every file of a seed folder, for builds without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Declared only: the fuzz target linked into the same program defines it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  std::size_t n = 0;
  for (int i = 1; i < argc; ++i) {
    std::error_code ec;
    // Arguments that are not folders are skipped silently; passing ec makes a failed check return
    // false instead of throwing.
    if (!std::filesystem::is_directory(argv[i], ec)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(argv[i])) {
      if (!e.is_regular_file()) continue;
      std::ifstream f(e.path(), std::ios::binary);
      // The whole file is read into one buffer, so an empty file is run with size 0.
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++n;
    }
  }
  // The count covers every regular file run in every folder given.
  std::printf("replayed %zu inputs\n", n);
  return 0;
}
