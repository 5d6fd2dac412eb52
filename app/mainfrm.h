#pragma once

#include <QMainWindow>

// The main window: the program's desk after login. It opens the database
// while it is created.
class Tmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmain(QWidget* parent = nullptr);

private:
    void FormCreate();
    bool OpenDatabase();
};
