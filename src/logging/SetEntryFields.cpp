/*
 * Builds the three entry fields, acts as their delegate and judges what was typed. Input is
 * checked twice: the delegate filters characters as they arrive, and check looks at the finished
 * texts, whose problem message then puts into words. The widgets belong to the parent view and are
 * held by guarded pointers, because either side may be destroyed first.
 */
#include "logging/SetEntryFields.h"

#include "core/db/LocaleDecimal.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/ZVScale.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

using platform::TextField;
using platform::UserDefaults;

namespace {

const QString kNumberCharacters = QStringLiteral(",.0123456789");

// A stored unit ("Kg", "Km" ...) in the interface language: the "UI" text keyed by itself.
QString unitWord(const QString& defaultsKey)
{
    const QString unit = UserDefaults::standard().stringForKey(defaultsKey);
    // The unit is both the key and the fallback, so a unit without a translation shows as stored.
    return platform::Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
}

} // namespace

SetEntryFields::SetEntryFields(QWidget* parent)
    : m_weight(makeField(parent))
    , m_reps(makeField(parent))
    , m_notes(makeField(parent))
{
    for (CustomTextField* number : {m_weight.get(), m_reps.get()}) {
        number->setKeyboardType(platform::KeyboardType::DecimalPad);
        number->setClearsOnBeginEditing(true);
        number->setAlignment(Qt::AlignCenter);
    }
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_weight->setObjectName(QStringLiteral("weightTextField"));
    m_reps->setObjectName(QStringLiteral("repsTextField"));
    m_notes->setObjectName(QStringLiteral("notesTextField"));
    // Gives the fields their first placeholders and accessible names; the screen calls setCardio
    // again when the exercise is a "Cardio" one.
    setCardio(false);
}

// A field that outlives this object would otherwise keep a delegate pointer to a destroyed one.
SetEntryFields::~SetEntryFields()
{
    // The fields live in the screen's view, which may go first.
    for (CustomTextField* field : {m_weight.get(), m_reps.get(), m_notes.get()})
        if (field)
            field->setDelegate(nullptr);
}

CustomTextField* SetEntryFields::makeField(QWidget* parent)
{
    auto* field = new CustomTextField(parent);
    field->setFont(AppLook::helveticaNeue(18 * ZVScale::factor()));
    field->setDelegate(this);
    return field;
}

// Reads through all three pointers unchecked, as setTexts and setCardio do, so the fields must
// still exist; resignAll can also be called after they are gone.
SetEntryFields::Texts SetEntryFields::texts() const { return {m_weight->text(), m_reps->text(), m_notes->text()}; }

void SetEntryFields::setTexts(const Texts& texts)
{
    m_weight->setText(texts.weight);
    m_reps->setText(texts.reps);
    m_notes->setText(texts.notes);
}

// Only the labelling changes. Texts already typed stay and are not converted between weight and
// distance.
void SetEntryFields::setCardio(bool cardio)
{
    if (cardio) {
        m_weight->setPlaceholderText(unitWord(QStringLiteral("UnitDistance")));
        m_reps->setPlaceholderText(platform::uiText("Min", "Min."));
        m_weight->setAccessibleName(platform::uiText("AccessibilityDistance", "Distance"));
        m_reps->setAccessibleName(platform::uiText("AccessibilityTime", "Time"));
    } else {
        m_weight->setPlaceholderText(unitWord(QStringLiteral("UnitWeight")));
        m_reps->setPlaceholderText(platform::uiText("Reps", "reps."));
        m_weight->setAccessibleName(platform::uiText("AccessibilityWeight", "Weight"));
        m_reps->setAccessibleName(platform::uiText("AccessibilityRepetitions", "Repetitions"));
    }
    m_notes->setPlaceholderText(platform::uiText("AddNotesPlaceholder", "your notes..."));
    m_notes->setAccessibleName(platform::uiText("AccessibilityNotes", "Notes"));
}

void SetEntryFields::resignAll()
{
    for (CustomTextField* field : {m_weight.get(), m_reps.get(), m_notes.get()})
        if (field)
            field->resignFirstResponder();
}

SetEntryFields::Problem SetEntryFields::check(const Texts& texts)
{
    // Tested first, so empty repetitions are reported even when the weight is not a number either.
    if (texts.reps.isEmpty())
        return Problem::MissingReps;
    // The input filter sees only the inserted piece, so "1.2.3" can be typed one allowed character
    // at a time; the whole text has to be parsed to catch it.
    if (!LocaleDecimal::parse(texts.reps) || (!texts.weight.isEmpty() && !LocaleDecimal::parse(texts.weight)))
        return Problem::NotANumber;
    return Problem::None;
}

QString SetEntryFields::message(Problem problem)
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::MissingReps:
        return platform::uiText("EnterWeightReps", "Please enter repetitions to save the log");
    case Problem::NotANumber:
        return platform::uiText("EnterOneNumber", "Please enter one number in each field, such as %1")
            .arg(LocaleDecimal::text(62.5));
    }
    // Reached only by a value outside the enum. With no default case in the switch, compilers can
    // warn when a new problem has no message.
    return {};
}

// One wrong character refuses the whole insertion: pasting "12 kg" adds nothing, not "12". An
// empty replacement passes, so deleting works.
bool SetEntryFields::acceptsNumberInput(const QString& replacement)
{
    for (const QChar c : replacement)
        if (!kNumberCharacters.contains(c))
            return false;
    return true;
}

bool SetEntryFields::textFieldShouldChangeCharactersInRange(TextField* field, int, int, const QString& replacement)
{
    // Notes take any text; the range is ignored because the filter does not depend on the
    // position.
    return field == m_notes || acceptsNumberInput(replacement);
}

bool SetEntryFields::textFieldShouldReturn(TextField* field)
{
    field->resignFirstResponder();
    return true;
}
