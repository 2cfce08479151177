/*
 * Stores the symbol parameters as plain numbers and hands them to the core through a callback
 * built on demand. Callers set the fields, then call Cover2DBarCodeToGeCurve to see the effect, or
 * FireNext2DBarCode to advance the content and rebuild in one step. Copying, writing and reading
 * list the fields one by one, so a new one must be added to each as well as to the callback.
 */
#pragma once
// The 2D barcode entity: PDF417, Data Matrix or QR Code with its symbol
// parameters over the shared barcode core; its curves come from the 2D
// engine.
#include <cstdint>

#include "textbarcode/barcode2d/core/KV2DBarCodeType.h"
#include "textbarcode/entities/CKVDbBarcodeCore.h"

class IKVDb2DBarcode;

class CKVDb2DBarcode : public KV::tb::CKVDbBarcodeCore {
 public:
  explicit CKVDb2DBarcode(IKVDb2DBarcode* facade = nullptr);
  ~CKVDb2DBarcode();

  void CopyFrom(const CKVDb2DBarcode& other);
  bool Write(IKVStream* stream) const;
  bool Read(IKVStream* stream);

  void Set2DBarCodeInfo(int32_t type, double moduleWidth, double height, int quietModules,
                        bool reverse);
  void Set2DBarCodeMode(int mode, int size);
  void Set2DBarCodeRowCols(int rows, int cols, int level);
  // Rebuilds at the present insertion point and returns what the content's advance reported.
  bool FireNext2DBarCode() { return FireNext(Generator()); }
  // Moves the insertion point to x, y; edits recorded earlier still apply after that.
  bool Cover2DBarCodeToGeCurve(double x, double y) { return Regenerate(x, y, Generator()); }

  int32_t GetSymbology() const { return type_; }
  bool GetReverse() const { return reverse_; }
  double GetModuleWidth() const { return moduleWidth_; }
  double GetHeight() const { return height_; }
  int32_t GetQuietModules() const { return quietModules_; }
  int32_t GetMode() const { return mode_; }
  int32_t GetSize() const { return size_; }
  int32_t GetRows() const { return rows_; }
  int32_t GetCols() const { return cols_; }
  int32_t GetLevel() const { return level_; }
  IKVDb2DBarcode* GetFacade() const { return facade_; }

  // One field each, as given (the property sheet checks the values).
  void SetSymbology(int32_t type) { type_ = type; }
  void SetReverse(bool on) { reverse_ = on; }
  void SetModuleWidth(double width) { moduleWidth_ = width; }
  void SetHeight(double height) { height_ = height; }
  void SetQuietModules(int32_t modules) { quietModules_ = modules; }
  // Mode, size and level are positions in the lists of the current symbology, so they need setting
  // again when it changes; SetSymbology leaves them alone.
  void SetMode(int32_t mode) { mode_ = mode; }
  void SetSize(int32_t size) { size_ = size; }
  void SetRows(int32_t rows) { rows_ = rows; }
  void SetCols(int32_t cols) { cols_ = cols; }
  void SetLevel(int32_t level) { level_ = level; }

 private:
  Generate Generator() const;

  // Stays null when the entity is built without a facade.
  IKVDb2DBarcode* facade_ = nullptr;
  bool reverse_ = false;
  double moduleWidth_ = 0.33;
  double height_ = 20.0;
  // An integer rather than the enum, as in the record; Generator does the cast.
  int32_t type_ = KV2DBarCodeTypes::PDF417;
  int32_t quietModules_ = 10;
  int32_t mode_ = 0;
  int32_t size_ = 0;
  int32_t rows_ = 3;
  int32_t cols_ = 5;
  int32_t level_ = 0;
};
