#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs `handler` when the focus leaves `field` for another control of its
// window (a field's Exit event); switching windows does not count.
void OnFieldExit(QWidget* field, std::function<void()> handler);

}  // namespace ui
