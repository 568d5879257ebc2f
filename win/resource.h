// Resource ids of Morvik.exe, shared by the program and its resource script.
#pragma once

// Dialog templates
#define IDD_ABOUTBOX 100
#define IDD_MORVIK_DIALOG 102

// Strings
#define IDS_ABOUTBOX 101

// The application icon
#define IDR_MAINFRAME 128

// The About entry the main dialog adds to its system menu. System menu commands of the
// program's own stay below 0xF000, and the system keeps their low four bits for itself.
#define IDM_ABOUTBOX 0x0010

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
