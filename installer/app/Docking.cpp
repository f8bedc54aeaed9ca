/*
 * Docks widgets at the edges of their parent and keeps them there. dockWidget stores the dock
 * value as a property on the child, gives the parent one keeper object and lays out at once; after
 * that the keeper's event filter repeats the layout on every resize. Each placed child takes its
 * strip from the free rectangle, and the next child gets what is left.
 */
#include "installer/app/Docking.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace installer::app {

namespace {

constexpr const char* kDockProperty = "installerDock";
constexpr const char* kKeeperProperty = "installerDockKeeper";

// Lays out the docked children of one parent again whenever it is resized.
class DockKeeper : public QObject {
public:
    explicit DockKeeper(QWidget* parent)
        : QObject(parent) {
        // The parent also owns the keeper, so the filter lasts as long as the parent does.
        parent->installEventFilter(this);
    }

    static void layOut(QWidget* parent) {
        QRect free = parent->contentsRect();
        // Undocked children match no pass and keep their geometry. Within a pass the order of
        // children() decides: the first one docked to an edge lies outermost.
        for (Dock pass : {Dock::Top, Dock::Bottom, Dock::Left, Dock::Right, Dock::All}) {
            for (QObject* object : parent->children()) {
                auto* child = qobject_cast<QWidget*>(object);
                // Dialogs can be children too, but they are windows with a position on the screen,
                // so they are skipped.
                if (!child || child->isWindow() || dockOf(child) != pass)
                    continue;
                free = place(child, pass, free);
            }
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            layOut(static_cast<QWidget*>(watched));
        // False lets the parent handle the resize itself.
        return false;
    }

private:
    static QRect place(QWidget* child, Dock dock, QRect free) {
        const int height = std::min(child->height(), free.height());
        const int width = std::min(child->width(), free.width());
        switch (dock) {
        case Dock::Top:
            child->setGeometry(free.left(), free.top(), free.width(), height);
            free.setTop(free.top() + height);
            break;
        case Dock::Bottom:
            // QRect::bottom() is the last row inside, hence the + 1. With free rows 0 to 99 and a
            // height of 20, the child starts at 80 and the new bottom is 79.
            child->setGeometry(free.left(), free.bottom() + 1 - height, free.width(), height);
            free.setBottom(free.bottom() - height);
            break;
        case Dock::Left:
            child->setGeometry(free.left(), free.top(), width, free.height());
            free.setLeft(free.left() + width);
            break;
        case Dock::Right:
            child->setGeometry(free.right() + 1 - width, free.top(), width, free.height());
            free.setRight(free.right() - width);
            break;
        case Dock::All:
            // The free area is not reduced, so a second child docked this way gets the same
            // rectangle.
            child->setGeometry(free);
            break;
        case Dock::None:
            break;
        }
        return free;
    }
};

} // namespace

Dock dockOf(const QWidget* widget) {
    // A widget without the property yields 0, which is Dock::None.
    return Dock(widget->property(kDockProperty).toInt());
}

bool dockWidget(QWidget* widget, int align) {
    QWidget* parent = widget->parentWidget();
    if (align < int(Dock::Top) || align > int(Dock::Bottom) || !parent)
        return false;
    widget->setProperty(kDockProperty, align);
    // The flag on the parent prevents a second keeper, which would repeat the layout on each
    // resize.
    if (!parent->property(kKeeperProperty).toBool()) {
        new DockKeeper(parent);
        parent->setProperty(kKeeperProperty, true);
    }
    DockKeeper::layOut(parent);
    return true;
}

} // namespace installer::app
