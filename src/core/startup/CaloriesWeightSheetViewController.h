#pragma once

#include "platform/ui/containers/ViewController.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace platform {
class FormSheetController;
}

// The body-weight entry that the calorie set-up asks for while no weight is known: one decimal
// field in the unit of "UnitWeight" under Cancel and Save. Save hands the text on; when it is
// refused the sheet stays open and says why. Cancel stores nothing. (The body tracker's own entry
// sheet takes its place when it is built.)
class CaloriesWeightSheetViewController : public platform::ViewController
{
    Q_OBJECT
public:
    using Save = std::function<bool(const QString& text)>;

    explicit CaloriesWeightSheetViewController(Save save, QObject* owner = nullptr);

    // The sheet as it is presented: 300 x 148 points, in a navigation controller.
    static platform::FormSheetController* formSheet(Save save);

    // The user's actions.
    void enterText(const QString& text);
    bool tapSave(); // true when the weight was taken (the sheet is then dismissed)
    void tapCancel();

    QString text() const;
    QString refusal() const; // what the sheet says after a refused Save; empty otherwise

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    Save m_save;
    QLineEdit* m_field = nullptr;
    QLabel* m_refusal = nullptr;
};
