// Resource ids of Morvik.exe, shared by the program and its resource script.
#pragma once

// Dialog templates
#define IDD_MORVIK_DIALOG 102

// Controls of the main dialog besides IDOK (Exit) and IDABORT (Copy). The four form buttons
// must stay consecutive: form n has button IDC_FORM_IMPLEMENT_OLECREATE - 1 + n.
#define IDC_FORM_IMPLEMENT_OLECREATE 1000
#define IDC_FORM_DEFINE_GUID 1001
#define IDC_FORM_STATIC_CONST 1002
#define IDC_FORM_REGISTRY 1003
#define IDC_GUID_TEXT 1004
#define IDC_NEW_GUID 1005

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
