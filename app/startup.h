#pragma once

class QApplication;
class QString;

// The application's title.
extern const char* const kApplicationTitle;

// Start-up: sets the title, creates every window once in the fixed order (the
// main window opens the database while it is created). Returns false when the
// program must end before anyone can log in.
bool CreateForms(const QString& programFolder);
// Frees every window (the end of the run, and between tests).
void DestroyForms();

// Asks the program to end as soon as start-up reaches the message loop.
// (EndProgram, which also stops a running loop, is in app/forms.h.)
void RequestTerminate();
bool TerminateRequested();

// The whole run: creation, the login window, the message loop.
int RunProgram(QApplication& app, const QString& programFolder);
