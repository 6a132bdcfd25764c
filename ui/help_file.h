#pragma once
// The application's help file setting: the one path handed to the help viewer.

#include <QString>

void setHelpFileSetting(const QString& path);
QString helpFileSetting();

// The help-file lookup: when a file of that name lies in the running program's own
// folder, the setting becomes its full path; otherwise the setting stays as it was.
// No other folder is searched.
void lookUpHelpFile(const QString& fileName);
