/*
 * Shows one text field and passes what is typed to the m_save callback, whose answer decides
 * whether the sheet closes or shows a message. The widgets exist only after viewDidLoad, so
 * enterText and tapSave call view() first to have them made, while text() and refusal() return an
 * empty string until then. Cancel closes the sheet without calling m_save.
 */
#include "core/startup/CaloriesWeightSheetViewController.h"

#include "core/db/LocaleDecimal.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using platform::uiText;

namespace {

// The unit word of "UnitWeight" for the field's placeholder.
QString unitWord()
{
    // Kilograms are the fallback: an unset or unknown "UnitWeight" gives "kg". The word is only a
    // hint in the field; the text is handed on without a unit.
    const QString unit = platform::UserDefaults::standard().stringForKey(QStringLiteral("UnitWeight"));
    if (unit == QLatin1String("Lb"))
        return uiText("lb", "lb");
    if (unit == QLatin1String("Stone"))
        return uiText("st", "st");
    return uiText("kg", "kg");
}

} // namespace

CaloriesWeightSheetViewController::CaloriesWeightSheetViewController(Save save, QObject* owner)
    : platform::ViewController(owner)
    , m_save(std::move(save))
{
    setTitle(uiText("Weight", "Weight"));
    auto* cancel = new platform::BarButtonItem(platform::SystemItem::Cancel, this);
    connect(cancel, &platform::BarButtonItem::triggered, this, [this] { tapCancel(); });
    auto* saveItem = new platform::BarButtonItem(platform::SystemItem::Save, this);
    connect(saveItem, &platform::BarButtonItem::triggered, this, [this] { tapSave(); });
    navigationItem()->setLeftBarButtonItem(cancel);
    navigationItem()->setRightBarButtonItem(saveItem);
}

platform::FormSheetController* CaloriesWeightSheetViewController::formSheet(Save save)
{
    // The callback is moved along into the controller, which keeps it for as long as the sheet
    // exists.
    auto* navigation = new platform::NavigationController(new CaloriesWeightSheetViewController(std::move(save)));
    navigation->navigationBar()->setTintColor(QColor::fromRgbF(0.937, 0.353, 0.157)); // AccentColor
    return new platform::FormSheetController(QSize(300, 148), navigation);
}

void CaloriesWeightSheetViewController::viewDidLoad()
{
    // A plain child widget does not paint its own background, so without this the white set in the
    // palette would not show.
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view()->setPalette(palette);
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(20, 14, 20, 8);
    layout->setSpacing(6);
    m_field = new QLineEdit(view());
    m_field->setPlaceholderText(unitWord());
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setAccessibleName(uiText("Weight", "Weight"));
    m_field->setMinimumHeight(34);
    QFont font = m_field->font();
    font.setPixelSize(20);
    m_field->setFont(font);
    platform::Keyboard::setKeyboardType(m_field, platform::KeyboardType::DecimalPad);
    // The return key takes the same path as the Save button, including the message on refusal.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { tapSave(); });
    layout->addWidget(m_field);
    m_refusal = new QLabel(view());
    m_refusal->setAlignment(Qt::AlignCenter);
    m_refusal->setWordWrap(true);
    // The field took its own copy of the font, so shrinking this one to 13 pixels for the message
    // leaves the field at 20.
    font.setPixelSize(13);
    m_refusal->setFont(font);
    QPalette red = m_refusal->palette();
    red.setColor(QPalette::WindowText, QColor(204, 0, 0));
    m_refusal->setPalette(red);
    layout->addWidget(m_refusal);
    layout->addStretch(1);
}

// Focus is set here and not in viewDidLoad, because by now the sheet is on screen and the user can
// type at once.
void CaloriesWeightSheetViewController::viewDidAppear(bool) { m_field->setFocus(); }

void CaloriesWeightSheetViewController::enterText(const QString& text)
{
    view();
    m_field->setText(text);
}

QString CaloriesWeightSheetViewController::text() const { return m_field ? m_field->text() : QString(); }

QString CaloriesWeightSheetViewController::refusal() const { return m_refusal ? m_refusal->text() : QString(); }

bool CaloriesWeightSheetViewController::tapSave()
{
    view();
    const QString typed = m_field->text();
    // The text goes out exactly as typed, spaces included, so trimming and checking are up to the
    // callback. A missing callback counts as a refusal.
    if (m_save && m_save(typed)) {
        dismissViewController(true);
        return true;
    }
    // The number is parsed only after a refusal, to choose the message. "abc" and "0" both ask for
    // a number, since zero is no weight; a refused "80" reads as a number, so the message says
    // that saving failed.
    const std::optional<double> number = LocaleDecimal::parse(typed.trimmed());
    m_refusal->setText(number && *number > 0 ? uiText("WeightNotSaved", "Your weight could not be saved.")
                                             : uiText("WeightNotANumber", "Please enter your weight as a number."));
    // The sheet stays open with the typed text intact, so the user can correct it and save again.
    // The message stays until another refusal replaces it.
    return false;
}

void CaloriesWeightSheetViewController::tapCancel() { dismissViewController(true); }
