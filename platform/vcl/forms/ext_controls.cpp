/*
 * Builds four controls and a picture holder on Qt widgets; each control keeps a typed pointer to
 * the widget MakeWidget made, and setters store the field, then push it to the widget. TPicture
 * holds a QPixmap and fires OnChange after each change, which TImage hooks to refresh its label
 * and bounds. TSplitter turns mouse drags into MoveBy calls on the neighbour ResizedControl finds.
 * TTimer restarts its QTimer through Update whenever a setting changes or loading ends.
 */
#include "vcl/forms/ext_controls.h"

#include <QBuffer>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

#include "vcl/classes/graphic_source.h"
#include "vcl/forms/application.h"
#include "vcl/forms/host_paths.h"
#include "vcl/system/exception.h"

// TBevel

TBevel::TBevel(TComponent* owner) : TControl(owner, MakeWidget<QFrame>()), frame_(static_cast<QFrame*>(Widget())) {
    SetBounds(0, 0, 50, 50);
    // Applies the initial bsBox and bsLowered values to the fresh QFrame.
    UpdateFrame();
}

void TBevel::SetShape(TBevelShape shape) {
    shape_ = shape;
    UpdateFrame();
}

void TBevel::SetStyle(TBevelStyle style) {
    style_ = style;
    UpdateFrame();
}

void TBevel::UpdateFrame() {
    switch (shape_) {
        case bsBox:
        // The line shapes only choose horizontal or vertical; top and bottom, left and right look
        // alike.
        case bsFrame: frame_->setFrameShape(QFrame::Box); break;
        case bsTopLine:
        case bsBottomLine: frame_->setFrameShape(QFrame::HLine); break;
        case bsLeftLine:
        case bsRightLine: frame_->setFrameShape(QFrame::VLine); break;
        case bsSpacer: frame_->setFrameShape(QFrame::NoFrame); break;
    }
    frame_->setFrameShadow(style_ == bsLowered ? QFrame::Sunken : QFrame::Raised);
}

// TSplitter

TSplitter::TSplitter(TComponent* owner) : TControl(owner, MakeWidget<QWidget>()) {
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
}

TControl* TSplitter::ResizedControl() const {
    if (Parent() == nullptr) return nullptr;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* c = Parent()->Controls(i);
        // Only visible siblings with the same alignment count; the first whose far edge meets this
        // splitter's near edge wins, e.g. an alLeft panel at Left 0, Width 120 matches a splitter
        // at Left 120.
        if (c == this || c->Align() != Align() || !c->Visible()) continue;
        const bool touches = (Align() == alLeft && c->Left() + c->Width() == Left()) ||
                             (Align() == alRight && c->Left() == Left() + Width()) ||
                             (Align() == alTop && c->Top() + c->Height() == Top()) ||
                             (Align() == alBottom && c->Top() == Top() + Height());
        if (touches) return c;
    }
    return nullptr;
}

void TSplitter::MoveBy(int32_t delta) {
    TControl* resized = ResizedControl();
    // With no neighbour or no movement nothing changes and OnMoved does not fire.
    if (resized == nullptr || delta == 0) return;
    switch (Align()) {
        // A positive delta grows a left or top control but shrinks a right or bottom one; the size
        // never drops below minSize_, e.g. width 40 with delta -25 gives 30 by default.
        case alLeft: resized->SetWidth(std::max(resized->Width() + delta, minSize_)); break;
        case alRight: resized->SetWidth(std::max(resized->Width() - delta, minSize_)); break;
        case alTop: resized->SetHeight(std::max(resized->Height() + delta, minSize_)); break;
        case alBottom: resized->SetHeight(std::max(resized->Height() - delta, minSize_)); break;
        default: return;
    }
    if (onMoved_) onMoved_(this);
}

bool TSplitter::WidgetEvent(QEvent* event) {
    // A top or bottom splitter tracks vertical screen motion, a left or right one horizontal.
    const bool horizontal = Align() == alTop || Align() == alBottom;
    auto along = [&](QMouseEvent* mouse) {
        const QPointF global = mouse->globalPosition();
        return static_cast<int32_t>(horizontal ? global.y() : global.x());
    };
    switch (event->type()) {
        case QEvent::Enter:
            Widget()->setCursor(horizontal ? Qt::SplitVCursor : Qt::SplitHCursor);
            return false;
        case QEvent::MouseButtonPress:
            // Only a left press starts a drag, though the start point is recorded for any button.
            dragging_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            dragFrom_ = along(static_cast<QMouseEvent*>(event));
            return TControl::WidgetEvent(event);
        case QEvent::MouseMove:
            if (dragging_) {
                const int32_t at = along(static_cast<QMouseEvent*>(event));
                MoveBy(at - dragFrom_);
                // Advancing dragFrom_ after each move makes each MoveBy apply only the step since
                // the last event.
                dragFrom_ = at;
            }
            return false;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return TControl::WidgetEvent(event);
        default:
            return TControl::WidgetEvent(event);
    }
}

// TPicture

void TPicture::LoadFromFile(const std::string& windowsPath) {
    const std::string host = HostPathOfWindows(windowsPath);
    QPixmap loaded(QString::fromStdString(host));
    // An empty host path or unreadable file raises before pixmap_ is touched, so the old picture
    // stays.
    if (host.empty() || loaded.isNull()) throw EFOpenError("Cannot open file \"" + windowsPath + "\"");
    pixmap_ = loaded;
    if (onChange_) onChange_(this);
}

std::string TPicture::Data() const {
    if (pixmap_.isNull()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pixmap_.save(&buffer, "PNG");
    // Whatever was loaded, Data writes a PNG under the class name TPngImage, prefixed by its
    // length, 9.
    const std::string className = "TPngImage";
    return std::string(1, static_cast<char>(className.size())) + className + png.toStdString();
}

void TPicture::SetData(const std::string& data) {
    if (data.empty()) return Clear();
    // The first byte is the class-name length; data too short to hold that name raises.
    const size_t nameLength = static_cast<unsigned char>(data[0]);
    if (data.size() < 1 + nameLength) throw EInvalidGraphic("Bitmap image is not valid");
    const std::string className = data.substr(1, nameLength);
    size_t start = 1 + nameLength;
    size_t length = data.size() - start;
    if (className == "TBitmap") {
        // TBitmap data carries a 4-byte little-endian size before the BMP, built from byte 3 down
        // to byte 0; a size larger than the bytes left is clamped to them.
        if (length < 4) throw EInvalidGraphic("Bitmap image is not valid");
        uint32_t stored = 0;
        for (int i = 3; i >= 0; --i) stored = stored << 8 | static_cast<unsigned char>(data[start + i]);
        start += 4;
        length = std::min<size_t>(stored, length - 4);
    }
    QPixmap loaded;
    // Other class names are not checked: the bytes after the name go to Qt, which detects the
    // format from the content.
    if (!loaded.loadFromData(reinterpret_cast<const uchar*>(data.data() + start), static_cast<uint>(length)))
        throw EInvalidGraphic("Bitmap image is not valid");
    pixmap_ = loaded;
    if (onChange_) onChange_(this);
}

void TPicture::Clear() {
    pixmap_ = QPixmap();
    if (onChange_) onChange_(this);
}

void TPicture::Assign(const TPersistent* source) {
    if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
        pixmap_ = picture->pixmap_;
        if (onChange_) onChange_(this);
        return;
    }
    // A null source fails the first dynamic_cast and ends here, clearing the picture.
    if (source == nullptr) {
        Clear();
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphicSource*>(source)) {
        const std::string bytes = graphic->GraphicFileBytes();
        QPixmap pixmap;
        // Empty graphic bytes give an empty picture, not an error.
        if (!bytes.empty() && !pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size())))
            throw EInvalidGraphic("Bitmap image is not valid");
        pixmap_ = pixmap;
        if (onChange_) onChange_(this);
        return;
    }
    TPersistent::Assign(source);
}

// TImage

TImage::TImage(TComponent* owner) : TControl(owner, MakeWidget<QLabel>()), label_(static_cast<QLabel*>(Widget())) {
    SetBounds(0, 0, 105, 105);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Every picture change, from loading, SetData or Assign, reaches the label through
    // PictureChanged.
    picture_.SetOnChange(TNotifyEvent(this, [this](TObject*) { PictureChanged(); }));
}

void TImage::PictureChanged() {
    label_->setPixmap(picture_.Pixmap());
    // AutoSize resizes to the picture but keeps the position; an empty picture leaves the bounds
    // alone.
    if (autoSize_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::SetStretch(bool stretch) {
    stretch_ = stretch;
    label_->setScaledContents(stretch);
}

void TImage::SetCenter(bool center) {
    center_ = center;
    label_->setAlignment(center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

void TImage::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    // Applies the new AutoSize at once to the current picture.
    PictureChanged();
}

bool TImage::WidgetEvent(QEvent* event) {
    // A left-button release counts as a click; the event still goes to the base handler.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Click();
    return TControl::WidgetEvent(event);
}

// TTimer

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(MakeWidget<QTimer>()) {
    QObject::connect(timer_, &QTimer::timeout, [this] {
        if (onTimer_) RunGuarded(this, [this] { onTimer_(this); });
    });
}

TTimer::~TTimer() { delete timer_; }

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(uint32_t interval) {
    interval_ = interval;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent h) {
    onTimer_ = std::move(h);
    Update();
}

void TTimer::Loaded() {
    TComponent::Loaded();
    Update();
}

void TTimer::Update() {
    timer_->stop();
    // Stopping first makes a new interval restart the count; the timer runs only when enabled,
    // with a nonzero interval and a handler, and not while loading, which is why Loaded calls
    // Update again.
    if (enabled_ && interval_ > 0 && onTimer_ && !ComponentState().Contains(csLoading))
        timer_->start(static_cast<int>(interval_));
}
