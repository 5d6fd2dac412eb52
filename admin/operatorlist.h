#pragma once

// The operators other than the administrator, in DM1.ADOQuery4: opened by
// the operator list window, reloaded by the add and modify windows.
void OpenOperatorList();
void ReloadOperatorList();
