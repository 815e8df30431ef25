#include "widgets/KeptButtonFace.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "widgets/TrimmedDrawing.h"

namespace {

// The style option the button paints itself with.
struct OptionOf : QPushButton
{
    using QPushButton::initStyleOption;
};

// A backdrop of pseudo-random colours, a different one at every pixel, for trying a copy of a face against the face.
QImage triedBackdrop(const QSize& size)
{
    QImage backdrop(size, QImage::Format_RGB32);
    quint32 seed = 2463534242u;
    for (int y = 0; y < backdrop.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(backdrop.scanLine(y));
        for (int x = 0; x < backdrop.width(); ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            line[x] = 0xff000000u | (seed & 0xffffffu);
        }
    }
    return backdrop;
}

} // namespace

bool KeptButtonFace::Look::operator==(const Look& other) const
{
    return size == other.size && qFuzzyCompare(ratio, other.ratio) && down == other.down && checked == other.checked
        && underMouse == other.underMouse && focused == other.focused && enabled == other.enabled
        && isDefault == other.isDefault && flat == other.flat && icon == other.icon && text == other.text
        && styleSheet == other.styleSheet;
}

KeptButtonFace::KeptButtonFace(QPushButton* pushButton)
    : QObject(pushButton)
    , button(pushButton)
{
    setObjectName(QStringLiteral("kept_button_face"));
    pushButton->installEventFilter(this);
}

KeptButtonFace* KeptButtonFace::keep(QPushButton* pushButton)
{
    if (!pushButton)
        return nullptr;
    if (auto* existing = pushButton->findChild<KeptButtonFace*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new KeptButtonFace(pushButton);
}

KeptButtonFace::Look KeptButtonFace::currentLook() const
{
    Look now;
    now.size = button->size();
    now.ratio = button->devicePixelRatioF();
    now.down = button->isDown();
    now.checked = button->isChecked();
    now.underMouse = button->underMouse();
    now.focused = button->hasFocus();
    now.enabled = button->isEnabled();
    now.isDefault = button->isDefault();
    now.flat = button->isFlat();
    now.text = button->text();
    now.icon = button->icon().cacheKey();
    now.styleSheet = button->styleSheet();
    return now;
}

// A font given in points takes as many pixels on the image as on the button.
void KeptButtonFace::sizeAsButton(QImage& image) const
{
    image.setDotsPerMeterX(qRound(button->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(button->logicalDpiY() / 0.0254));
}

// An image of the button's size, at its resolution, clear; null when it could not be made.
QImage KeptButtonFace::clearImage() const
{
    const qreal ratio = button->devicePixelRatioF();
    QImage image(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        image.setDevicePixelRatio(ratio);
        sizeAsButton(image);
        image.fill(Qt::transparent);
    }
    return image;
}

KeptButtonFace::Face KeptButtonFace::lookAt()
{
    ++lookCount;
    Face kept;
    // What the button's paint event draws: its style's push button control with the button's own option, as a
    // painter begun on the button draws it (in its font and text colour).
    QStyleOptionButton option;
    (button->*(&OptionOf::initStyleOption))(&option);
    const auto draw = [this](QPaintDevice* device, QStyle::ControlElement element, const QStyleOptionButton& with) {
        QStylePainter painter(device, button);
        painter.setFont(button->font());
        painter.setPen(button->palette().color(button->foregroundRole()));
        painter.drawControl(element, with);
    };
    QImage face = clearImage();
    // An image that could not be made tells nothing: the button paints itself.
    if (face.isNull())
        return kept;
    draw(&face, QStyle::CE_PushButton, option);
    // Clear when it draws no pixel at all.
    QPoint drawnAt;
    kept.clear = TrimmedDrawing::trimmed(face, &drawnAt).isNull();
    // A focused face has its focus frame drawn over the label: the button paints it.
    if (kept.clear || (option.state & QStyle::State_HasFocus))
        return kept;

    // The face in two drawings, as the style composes it: the bevel, then the label in the contents.
    QImage keptBevel = clearImage();
    QImage keptLabel = clearImage();
    if (keptBevel.isNull() || keptLabel.isNull())
        return kept;
    draw(&keptBevel, QStyle::CE_PushButtonBevel, option);
    QStyleOptionButton contents = option;
    contents.rect = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    draw(&keptLabel, QStyle::CE_PushButtonLabel, contents);

    // Tried on a backdrop: the face painted on it against the two drawings copied onto it.
    QImage painted = triedBackdrop(face.size());
    // An image that could not be made tells nothing either.
    if (painted.isNull())
        return kept;
    painted.setDevicePixelRatio(face.devicePixelRatio());
    sizeAsButton(painted);
    QImage copy = painted.copy();
    draw(&painted, QStyle::CE_PushButton, option);
    {
        QPainter painter(&copy);
        painter.drawImage(0, 0, keptBevel);
        painter.drawImage(0, 0, keptLabel);
    }
    if (copy != painted)
        return kept;
    kept.copied = true;
    // Cut to what they draw: the clear pixels around the label copied would leave the bevel as it is.
    kept.bevel = TrimmedDrawing::trimmed(keptBevel, &kept.bevelAt);
    kept.label = TrimmedDrawing::trimmed(keptLabel, &kept.labelAt);
    return kept;
}

bool KeptButtonFace::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != button)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        // A background Qt paints before the paint event from the style sheet is not the paint event's to skip.
        if (button->testAttribute(Qt::WA_StyledBackground))
            break;
        const Look now = currentLook();
        const Face* face = faces.find(now);
        if (!face)
            face = &faces.keep(now, lookAt());
        if (face->clear)
            return true;
        if (face->copied) {
            QPainter painter(button);
            painter.drawImage(face->bevelAt, face->bevel);
            painter.drawImage(face->labelAt, face->label);
            return true;
        }
        break;
    }
    case QEvent::Move:
        break;
    default:
        faces.clear();
        break;
    }
    return QObject::eventFilter(watched, event);
}
