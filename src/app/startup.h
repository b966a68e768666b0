// Start-up of the window program: title, Russian locale and toolkit texts, font;
// and the box of the analysis' internal error.
#pragma once

class QApplication;
class QWidget;

namespace relan {

// Sets the title, the default locale (Russian, decimal comma), the toolkit's own
// texts in Russian when their translation is installed, and a font that renders
// Cyrillic.
void SetUpApplication(QApplication& app);

class Dialogs;

// The box of a run stopped by the analysis' internal error (a reversed Weibull
// interval): "Параметры должны быть t2>t1" with the caption "Velmar". The program and
// what it has loaded go on.
void ShowInternalError(Dialogs& dialogs, QWidget* parent);

}  // namespace relan
