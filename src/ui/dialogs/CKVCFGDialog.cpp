/*
 * The constructors hand their template to the base dialog; the three operations do nothing until
 * overridden, except that GetTechnicsCfg returns TRUE.
 */
#include "ui/dialogs/CKVCFGDialog.h"

CKVCFGDialog::CKVCFGDialog() = default;
CKVCFGDialog::CKVCFGDialog(UINT templateId, kvp::CWnd* parent) : kvp::CDialog(templateId, parent) {}
CKVCFGDialog::CKVCFGDialog(const char* templateName, kvp::CWnd* parent) : kvp::CDialog(templateName, parent) {}
CKVCFGDialog::~CKVCFGDialog() = default;

void CKVCFGDialog::EnableButtom() {}
BOOL CKVCFGDialog::GetTechnicsCfg() { return TRUE; }
void CKVCFGDialog::ShowTechnics() {}
