#pragma once

#include "core/widgets/CustomTextField.h"

#include "platform/ui/controls/TextFieldDelegate.h"

#include <QPointer>
#include <QString>

// The entry fields of the set-logging screen: weight (a distance for "Cardio"), repetitions
// (minutes for "Cardio") and a note. The two number fields take the decimal pad and only digits
// and the separators "," and "."; they are cleared when editing begins. Return ends editing.
class SetEntryFields : public platform::TextFieldDelegate
{
public:
    struct Texts
    {
        QString weight;
        QString reps;
        QString notes;
    };
    enum class Problem {
        None,
        MissingReps, // the repetitions field is empty
        NotANumber,  // a number field holds more than one number, or no digit at all ("." or "1.2.3")
    };

    // The fields are made in `parent`; the screen places them.
    explicit SetEntryFields(QWidget* parent);
    ~SetEntryFields() override;
    SetEntryFields(const SetEntryFields&) = delete;
    SetEntryFields& operator=(const SetEntryFields&) = delete;

    CustomTextField* weight() const { return m_weight; }
    CustomTextField* reps() const { return m_reps; }
    CustomTextField* notes() const { return m_notes; }

    Texts texts() const;
    void setTexts(const Texts& texts);
    // The placeholders: the distance or weight unit, "Min." or "reps.", "your notes...".
    void setCardio(bool cardio);
    void resignAll();

    // What Add must refuse: no repetitions, or a number field that is not one number. An empty
    // weight is allowed.
    static Problem check(const Texts& texts);
    // The status-bar message for a problem.
    static QString message(Problem problem);
    // The number fields' input filter: digits and the separators "," and "." only.
    static bool acceptsNumberInput(const QString& replacement);

    bool textFieldShouldChangeCharactersInRange(platform::TextField* field, int start, int length,
                                                const QString& replacement) override;
    bool textFieldShouldReturn(platform::TextField* field) override;

private:
    CustomTextField* makeField(QWidget* parent);

    QPointer<CustomTextField> m_weight;
    QPointer<CustomTextField> m_reps;
    QPointer<CustomTextField> m_notes;
};
