#pragma once

#include <QMainWindow>
#include <memory>

#include "calc_state.h"
#include "qt_view.h"
#include "sheet.h"

// The calculator window. It builds its controls from the form's layout table, named as there;
// runs Load once, when it is first shown and before it has a native window; delivers the wired
// events to the form; and owns the one CalcState, which nothing resets.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    const CalcState& calcState() const { return state_; }

    // The calculation sheet of what the window shows now, dated `date`.
    Sheet sheet(SheetDate date) const;
    // 打印计算单…: today's sheet through the system's print dialog.
    void printSheet();
    // 另存为 PDF…: today's sheet into a PDF that a file dialog names.
    void saveSheetAsPdf();
    void setVisible(bool visible) override;

private:
    void BuildMenus();
    void BuildControls();

    // Pixels at the window's scale: the layout's size, or smaller when it does not fit the
    // screen's work area.
    int Scaled(double twips) const;

    // Both outlive the controls, which the destructor deletes first.
    CalcState state_;
    std::unique_ptr<QtView> view_;
    bool loaded_ = false;
    double scale_ = 1;  // FitScale of the window on the screen it opens on
    QSize room_;        // the most of the client area the work area can show
};
