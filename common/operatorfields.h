#pragma once

class QLineEdit;
class QString;

// The fields that receive the operator's name at login: each window that
// records an operator (or tests for the administrator) registers its field
// when it is created. The login writes the name into every registered field
// that still exists.
void RegisterOperatorField(QLineEdit* field);
void WriteOperatorFields(const QString& name);
