#pragma once

#include <QDialog>
#include <functional>
#include <type_traits>

#include "scriptedseam.h"

// Runs `show`, which shows a window modally, and `inside` with that window
// while it is shown; false when no window was shown.
template <class Window>
bool RunInModal(ScriptedSeam& seam, const std::function<void()>& show,
                const std::function<void(std::type_identity_t<Window>*)>& inside) {
    bool ran = false;
    seam.modalScripts << [&](QDialog* dialog) {
        inside(static_cast<Window*>(dialog));
        ran = true;
        return 0;
    };
    show();
    return ran;
}
