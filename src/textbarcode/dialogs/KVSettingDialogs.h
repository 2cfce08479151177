#pragma once
// The setting dialogs as the create and edit commands open them: modal, for
// the entity given; true when the user confirmed (the dialog has then set
// the entity), false after Cancel.
class IKVDb1DBarcode;
class IKVDb2DBarcode;
class IKVDbText;

namespace KV::tb {

bool Show1DBarcodeSettingDialog(IKVDb1DBarcode* code);
bool Show2DBarcodeSettingDialog(IKVDb2DBarcode* code);
bool ShowTextSettingDialog(IKVDbText* text);

}  // namespace KV::tb
