#pragma once
// The path-splitting settings of section "BuildNCData" in the settings file.

namespace KV {

inline constexpr char kBuildNCDataSection[] = "BuildNCData";
inline constexpr char kSplitTypeKey[] = "SplitType";
inline constexpr char kSplitTypeDefault[] = "1";
inline constexpr char kSplitLengthKey[] = "SplitLength";
inline constexpr char kSplitLengthDefault[] = "0.05";

// Reads both settings from the settings file into IKVGeTol, writing the
// defaults of missing keys. Runs while the library is loaded; not exported.
void LoadBuildNCDataSettings();

}  // namespace KV
