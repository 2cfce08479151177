#pragma once
namespace kvhost {
constexpr const char* kVersion = "0.1.0";
int Info(const char* path);
}  // namespace kvhost
