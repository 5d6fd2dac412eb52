#pragma once

#include "platform/ui/form.h"

// The login window, the application's main form: closing it ends the program.
class TForm1 : public ui::Form {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};
