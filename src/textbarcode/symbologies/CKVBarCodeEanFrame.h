#pragma once
// What EAN-13, EAN-8, UPC-A and UPC-E share: the text band under the data
// bars, guard bars that reach through it while the text is shown, the check
// digit always drawn and the digits laid out in groups.
#include "textbarcode/barcode1d/KVBarCodeText.h"
#include "textbarcode/symbologies/CKVBarCodeFrame.h"

class CKVBarCodeEanFrame : public CKVBarCodeFrame {
 public:
  bool Encode(std::vector<IKVGeCurve*>* out) override;
  // Module n up to the bar height above the text band, from the band or, for a
  // guard while the text is shown, from y = 0.
  KV::KVBarBox ModuleBox(int32_t n, char c) const override;

 protected:
  CKVBarCodeEanFrame();

  // The normalised digits with the check digit (and what else the symbol draws).
  virtual std::string WorkingText(const std::string& digits) const = 0;
  // A module of the digits, which stands on the text band.
  virtual bool IsDataModule(int32_t n) const = 0;
  virtual std::vector<KV::KVBarCodeTextPiece> TextPieces(const std::string& text) const = 0;

  // Digits spread over the modules first to last, half a module in from each end.
  KV::KVBarCodeTextPiece DigitGroup(const std::string& digits, int32_t first, int32_t last) const;
  // One digit at x in the font height, on the band (at y = 0 when inverse); no box of its own.
  KV::KVBarCodeTextPiece SingleDigit(char digit, double x, double fontHeight) const;

  double m_fTextBandHeight = 1.32;
};
