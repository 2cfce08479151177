#pragma once
namespace kvhost {
constexpr const char* kVersion = "0.1.0";
int Info(const char* path);
int DrawTest(const char* outPath);
}  // namespace kvhost
