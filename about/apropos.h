// The about box: a fixed dialog with the title, a version line and two pictures. It is
// built anew on every opening and always shown modally: showModal() → Load (outer size,
// place from the screen, version line) → a wait until OK, the close box or unloadOpen().
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace vostel {

class QtWindowPlacement;
class WindowPlacement;

class Apropos : public QDialog {
    Q_OBJECT
public:
    // Makes the placement that Load sizes and places the box through; the real one by
    // default, a fake screen in tests.
    using PlacementFactory = std::function<std::unique_ptr<WindowPlacement>(QWidget* window)>;

    // Builds the layout and runs Load.
    explicit Apropos(const PlacementFactory& placement = {});
    ~Apropos() override;

    // Builds a new box, shows it modally and returns once it has been unloaded.
    static void showModal(const PlacementFactory& placement = {});
    // Closes every open box, which ends each opener's wait; does nothing when none is open.
    static void unloadOpen();
    // The open box (the innermost one if boxes were nested), or nullptr.
    static Apropos* current();
    // Brings the open box to the front in its normal state; false when none is open.
    static bool raiseOpen();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void Load();
    void bringToFront();
    void frameMayHaveChanged();

    std::unique_ptr<WindowPlacement> m_placement;
    QtWindowPlacement* m_qtPlacement = nullptr;
    QFrame* m_fond = nullptr;
    QLabel* m_etiquette1 = nullptr;
    QPushButton* m_command1 = nullptr;
};

} // namespace vostel
