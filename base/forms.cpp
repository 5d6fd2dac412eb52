/*
 * Keeps one window registry, made on first call; DM1 reads its data module entry.
 */
#include "base/forms.h"

Forms& forms() {
    static Forms instance;
    return instance;
}

TDM1* DM1() { return forms().DM1; }
