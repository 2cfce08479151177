/*
 * Tests get a second opinion on an image file here by running other programs through the shell. A
 * test first requires its tools with one of the two macros, then gives a script to RunPython,
 * which passes it on to Capture and returns the printed text. The byte helpers move whole files to
 * and from vectors.
 */
#pragma once
// Debian's Python with PIL and numpy, and ImageMagick's identify, as
// independent oracles for image files; and small picture helpers.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/KVTestSupport.h"

namespace kvtest {

inline bool CommandSucceeds(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool HavePil() {
  // Being static, the answer is found once per process and later checks start no new interpreter.
  static const bool have = CommandSucceeds("/usr/bin/python3 -c 'import PIL, numpy'");
  return have;
}

inline bool HaveIdentify() {
  static const bool have = CommandSucceeds("identify -version");
  return have;
}

// Runs a command and returns what it printed; status -1 when it failed.
inline std::string Capture(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) {
    if (status) *status = -1;
    return out;
  }
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int rc = ::pclose(pipe);
  // Any non-zero status becomes -1, yet what the command printed before it failed is still
  // returned.
  if (status) *status = rc == 0 ? 0 : -1;
  return out;
}

// Runs a Python script (written to the folder) with Debian's interpreter.
inline std::string RunPython(const TempDir& dir, const std::string& script, int* status = nullptr) {
  const std::string path = dir.File("oracle.py");
  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // on disk before the interpreter opens it.
  std::ofstream(path) << "from PIL import Image\nimport numpy as np\nimport sys\n" << script;
  // The script finds the folder, with its final slash, in sys.argv[1].
  return Capture("/usr/bin/python3 " + path + " " + dir.Path(), status);
}

// GTEST_FAIL returns from the function it stands in, so both macros belong in a test body or
// another void function.
#define KV_REQUIRE_PIL()                                                           \
  if (!::kvtest::HavePil()) GTEST_FAIL() << "python3-pil or python3-numpy missing " \
                                            "(scripts/setup installs them)"
#define KV_REQUIRE_IDENTIFY()                                                     \
  if (!::kvtest::HaveIdentify()) GTEST_FAIL() << "ImageMagick's identify missing " \
                                                 "(scripts/setup installs it)"

inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace kvtest
