#pragma once
// The item lists of the barcode sheets and setting dialogs, from the string
// table (so the language file may translate them); an item's position is the
// value it stands for.
#include <string>
#include <vector>

namespace KV::tb {

// The sixteen 1D symbology names by id.
std::vector<std::string> Barcode1DNames();

namespace lists2d {

std::vector<std::string> Symbologies();      // PDF417, DATAMATRIX, QR
std::vector<std::string> Pdf417Modes();      // text, byte, numeric compaction
std::vector<std::string> Pdf417Levels();     // "0" to "8"
std::vector<std::string> DataMatrixModes();  // ASCII, BASE 256, C40, EDIFACT, TEXT, X12
std::vector<std::string> DataMatrixSizes();  // the two best fits, then the 30 sizes
std::vector<std::string> QrModes();          // number, alphanumeric, bytes, Kanji, Hanzi
std::vector<std::string> QrLevels();         // L, M, Q, H
std::vector<std::string> QrSizes();          // "Auto", then versions 1 to 40

}  // namespace lists2d
}  // namespace KV::tb
