#pragma once

namespace ui {

// The program speaks Chinese, and so do Qt's own dialogs: file dialogs,
// standard buttons and calendars take Qt's Chinese translations (qtbase_zh_CN
// from Qt's translations folder) and the locale Chinese (China). Once per
// process; later calls change nothing. False when the translations are missing.
bool SpeakChinese();

}  // namespace ui
