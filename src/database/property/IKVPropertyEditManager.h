/*
 * Declares the calls by which a property page fills and reads the host's window without knowing
 * its concrete class. A page name, and for an item also a key, says what a call is about, so the
 * strings given to an Add call are the ones to repeat when setting, reading or deleting later.
 * Text comes back through a buffer the caller owns, passed with its size.
 */
#pragma once
// The host's property window as the library sees it. Every operation does
// nothing by default; those that answer give 0 (or null), GetIsEnable true.
#include "platform/KVExport.h"

// The page type appears here just as a pointer, so this declaration suffices and the two headers
// need not include each other.
class IKVPropertyEdit;

class KV_API IKVPropertyEditManager {
 public:
  // Has to be spelled out, since declaring the copy constructor suppresses the implicit default
  // one.
  IKVPropertyEditManager() = default;
  IKVPropertyEditManager(const IKVPropertyEditManager&) = default;
  IKVPropertyEditManager& operator=(const IKVPropertyEditManager&) = default;

  // Adding, removing or reordering virtual functions shifts the table slots, so derived windows
  // and callers must be rebuilt together.
  virtual void Release();
  virtual void Show(bool show);
  virtual long Create(long a, long b, long c, unsigned int d, unsigned long e);
  virtual void SetDefaultPropertyEdit();
  virtual IKVPropertyEdit* GetDefaultPropertyEdit();
  virtual void SetPropertyEdit(IKVPropertyEdit* page);
  virtual IKVPropertyEdit* GetPropertyEdit();
  virtual void SetActivePage(const char* page);
  // Copies the shown page's name into out (at most size characters).
  virtual short GetActivePage(char* out, short size);
  virtual short AddDialog(long a, unsigned int b, const char* page, const char* caption,
                          bool flag);
  virtual short AddPage(const char* page, const char* caption);
  virtual short AddTitle(const char* page, const char* caption);
  virtual short AddStringValue(const char* page, const char* key, const char* caption,
                               const char* value);
  virtual short AddCheck(const char* page, const char* key, const char* caption, bool value);
  virtual short AddList(const char* page, const char* key, const char* caption,
                        const char** items, long count, const char* value);
  virtual short AddMultiString(const char* page, const char* key, const char* caption,
                               const char* value);
  virtual short AddColor(const char* page, const char* key, unsigned long colour, bool flag);
  virtual short AddColorList(const char* page, const char* key, const char* caption,
                             unsigned long* colours, long count, long current);
  virtual short AddButton(const char* page, const char* key, const char* caption,
                          const char* text);
  // Copies an item's value into out (at most size characters).
  virtual short GetAttribValue(const char* page, const char* key, char* out, short size);
  virtual void SetAttribValue(const char* page, const char* key, const char* value);
  virtual void SetActiveAttrib(const char* page, const char* key);
  virtual void DeleteAttribValue(const char* page, const char* key);
  virtual void DeleteAttribPage(const char* page);
  virtual void DeleteAllAttrib(const char* page);
  virtual void DeleteAllPage();
  virtual bool GetIsEnable();
  virtual void PutIsEnable(bool enable);

  // Virtual, so deleting through this type runs the derived window's destructor.
  virtual ~IKVPropertyEditManager();
};
