#include "platform/ui/scanreader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaProperty>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>

#include "platform/ui/keys.h"

namespace ui {

namespace {

// Marks an area that takes reads; a child of the area, so it goes with it.
class ScanTaker : public QObject {
  public:
    ScanTaker(QWidget* area, std::function<void(const QString&)> take)
        : QObject(area), take(std::move(take)) {}
    std::function<void(const QString&)> take;
};

// Marks a field in which a read stays as typed.
class ScanTyper : public QObject {
  public:
    using QObject::QObject;
};

// Marks a view whose cells of codes keep a read made in them.
class ScanCellTyper : public QObject {
  public:
    ScanCellTyper(QAbstractItemView* view, std::function<bool(const QModelIndex&)> holdsCodes)
        : QObject(view), holdsCodes(std::move(holdsCodes)) {}
    std::function<bool(const QModelIndex&)> holdsCodes;
};

// The markers carry no meta-object of their own: found by their C++ type.
template <class Marker>
Marker* markerOf(const QWidget* widget) {
    if (widget)
        for (QObject* child : widget->children())
            if (auto* marker = dynamic_cast<Marker*>(child)) return marker;
    return nullptr;
}

// The nearest of `widget` and its ancestors within its own window that
// carries a `Marker`: a dialog or message box over an area is no part of it.
template <class Marker>
Marker* nearestMarker(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (Marker* marker = markerOf<Marker>(widget)) return marker;
        if (widget->isWindow()) break;
    }
    return nullptr;
}

bool holdsOnlyAModifier(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
            return true;
        default:
            return false;
    }
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A key that types one printable character, as a scanner's keys do.
bool typesOneCharacter(const QKeyEvent* key) {
    const Qt::KeyboardModifiers allowed = Qt::ShiftModifier | Qt::KeypadModifier;
    return !key->isAutoRepeat() && (key->modifiers() & ~allowed) == 0 && key->text().size() == 1 &&
           key->text().at(0).isPrint();
}

// The value a field shows: what the user edits in it (its user property).
QMetaProperty userProperty(const QWidget* widget) { return widget->metaObject()->userProperty(); }

// The view whose cell editor `widget` is, if it is one.
QAbstractItemView* viewOfEditor(const QWidget* widget) {
    for (const QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(up)))
            return view->viewport()->isAncestorOf(widget) ? view : nullptr;
    return nullptr;
}

// The view of `widget`: the view itself, or the view whose cell editor it is.
QAbstractItemView* viewOf(QWidget* widget) {
    if (auto* view = qobject_cast<QAbstractItemView*>(widget)) return view;
    return viewOfEditor(widget);
}

// A read into a cell of codes stays there.
bool cellKeepsReads(QWidget* receiver) {
    QAbstractItemView* view = viewOf(receiver);
    if (!view) return false;
    const auto* typer = markerOf<ScanCellTyper>(view);
    return typer && typer->holdsCodes(view->currentIndex());
}

bool keepsReads(QWidget* receiver) {
    return nearestMarker<ScanTyper>(receiver) || cellKeepsReads(receiver);
}

// Fields whose value a read must never become.
bool takesNumbersOnly(QWidget* receiver) {
    return HasKeyFilter(receiver) || qobject_cast<QAbstractSpinBox*>(receiver) ||
           (receiver && qobject_cast<QAbstractSpinBox*>(receiver->parentWidget()));
}

// A button, or a message box: Enter or a space there would press or answer it.
bool isButtonOrBox(const QWidget* receiver) {
    return qobject_cast<const QAbstractButton*>(receiver) ||
           qobject_cast<const QMessageBox*>(receiver->window());
}

// What the focused field held when a read began, to be given back to it.
struct FieldBefore {
    QPointer<QWidget> field;
    QVariant value;
    // The field was a view without an open editor: the read opened one over
    // its current cell.
    QPointer<QAbstractItemView> view;
    QPersistentModelIndex cell;
    QVariant cellValue;

    static FieldBefore of(QWidget* field) {
        FieldBefore before;
        before.field = field;
        if (auto* view = qobject_cast<QAbstractItemView*>(field)) {
            before.view = view;
            before.cell = view->currentIndex();
            before.cellValue = before.cell.data(Qt::EditRole);
        } else if (userProperty(field).isValid()) {
            before.value = userProperty(field).read(field);
        }
        return before;
    }

    // `now` has the focus at the read's Enter.
    void giveBack(QWidget* now) const {
        if (view) {
            if (now && now != view && viewOfEditor(now) == view && userProperty(now).isWritable())
                userProperty(now).write(now, cellValue);
            if (cell.isValid() && cell.data(Qt::EditRole) != cellValue)
                view->model()->setData(cell, cellValue, Qt::EditRole);
        } else if (field && value.isValid() && userProperty(field).isWritable()) {
            userProperty(field).write(field, value);
        }
    }
};

// Watches every key of the program and tells a read from a person's typing.
class ScanReader : public QObject {
  public:
    static ScanReader* instance() {
        static QPointer<ScanReader> reader;
        if (!reader) {
            reader = new ScanReader(qApp);
            qApp->installEventFilter(reader);
        }
        return reader;
    }

    // Set while the Enter of a read that a field keeps is on its way.
    bool enterEndsARead() const { return m_readEnter != nullptr; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget) return false;
        if (event->type() == QEvent::KeyRelease) {
            keyReleased(static_cast<QKeyEvent*>(event));
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (sightedAgain(key)) return stopsOnItsWay(widget, key);
        m_readEnter = nullptr;
        if (holdsOnlyAModifier(key)) return false;
        return keyPressed(widget, key);
    }

  private:
    explicit ScanReader(QObject* parent) : QObject(parent) { m_clock.start(); }

    // A key event goes on to the parents of a field that leaves it unused,
    // and some fields hand it to a child: one key is counted once.
    bool sightedAgain(const QKeyEvent* key) {
        const bool again =
            m_pressOpen && key == m_press && key->key() == m_pressKey && key->text() == m_pressText;
        if (!again) {
            m_pressOpen = true;
            m_press = key;
            m_pressKey = key->key();
            m_pressText = key->text();
        }
        return again;
    }

    // A read's Enter that its field left unused goes no further than the
    // field: not to a dialog's default button, nor to a window that clicks
    // the button with the focus.
    bool stopsOnItsWay(const QWidget* receiver, const QKeyEvent* key) const {
        return key == m_readEnter && (receiver->isWindow() || isButtonOrBox(receiver));
    }

    void keyReleased(const QKeyEvent* key) {
        m_pressOpen = false;
        if (isEnter(key)) m_readEnter = nullptr;
        if (holdsOnlyAModifier(key)) return;
        if (key->timestamp() == 0) m_lastKeyEnd = m_clock.elapsed();
    }

    // Milliseconds since the key before, or -1 when the two cannot be compared.
    qint64 gapBefore(const QKeyEvent* key) {
        const bool stamped = key->timestamp() != 0;
        qint64 gap = -1;
        if (stamped && m_lastStamped)
            gap = qint64(key->timestamp()) - m_lastStamp;
        else if (!stamped && !m_lastStamped && m_lastKeyEnd >= 0)
            gap = m_clock.elapsed() - m_lastKeyEnd;
        m_lastStamped = stamped;
        m_lastStamp = qint64(key->timestamp());
        m_lastKeyEnd = m_clock.elapsed();
        return gap;
    }

    static bool within(qint64 gap, int bound) { return gap >= 0 && gap <= bound; }

    bool keyPressed(QWidget* receiver, const QKeyEvent* key) {
        const qint64 gap = gapBefore(key);
        if (typesOneCharacter(key)) {
            const bool inBurst = !m_read.isEmpty() && within(gap, kReadKeyGapMs);
            if (!inBurst) {
                m_read.clear();
                m_before = FieldBefore::of(receiver);
            }
            m_read += key->text();
            m_lastCharField = receiver;
            // A space in a code would press the button with the focus.
            return inBurst && isButtonOrBox(receiver);
        }
        const QString read = m_read;
        m_read.clear();
        // A scanner's Enter goes where its last character went.
        const bool sameField = m_lastCharField == receiver;
        if (!isEnter(key) || !within(gap, kReadEnterGapMs) || !sameField ||
            read.size() < kShortestRead)
            return false;
        return take(receiver, key, read);
    }

    bool take(QWidget* receiver, const QKeyEvent* enter, const QString& read) {
        if (keepsReads(receiver)) return passOn(enter);
        if (ScanTaker* taker = nearestMarker<ScanTaker>(receiver)) {
            m_before.giveBack(receiver);
            const auto take = taker->take;  // the taker may go while it takes
            take(read);
            return true;
        }
        if (isButtonOrBox(receiver)) return drop();
        if (takesNumbersOnly(receiver)) {
            m_before.giveBack(receiver);
            return drop();
        }
        return passOn(enter);
    }

    // The read stays as typed; its Enter goes on to the field.
    bool passOn(const QKeyEvent* enter) {
        m_readEnter = enter;
        return false;
    }

    static bool drop() {
        QApplication::beep();
        return true;
    }

    QElapsedTimer m_clock;
    bool m_lastStamped = false;
    qint64 m_lastStamp = 0;
    qint64 m_lastKeyEnd = -1;

    const QKeyEvent* m_press = nullptr;
    bool m_pressOpen = false;
    int m_pressKey = 0;
    QString m_pressText;

    QString m_read;
    QPointer<QWidget> m_lastCharField;
    FieldBefore m_before;
    const QKeyEvent* m_readEnter = nullptr;
};

}  // namespace

void TakeScans(QWidget* area, std::function<void(const QString& read)> take) {
    ScanReader::instance();
    delete markerOf<ScanTaker>(area);
    new ScanTaker(area, std::move(take));
}

void LetScansType(QWidget* field) {
    ScanReader::instance();
    if (!markerOf<ScanTyper>(field)) new ScanTyper(field);
}

void LetScansTypeInCells(QAbstractItemView* view,
                         std::function<bool(const QModelIndex& cell)> holdsCodes) {
    ScanReader::instance();
    delete markerOf<ScanCellTyper>(view);
    new ScanCellTyper(view, std::move(holdsCodes));
}

void WatchScans() { ScanReader::instance(); }

bool EnterEndsARead() { return ScanReader::instance()->enterEndsARead(); }

}  // namespace ui
