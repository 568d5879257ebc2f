// Resource ids of the floor dialog, shared by its program and its resource script.
#pragma once

#define IDD_FLOOR_DIALOG 100
#define IDC_FLOOR_TEXT 1000
