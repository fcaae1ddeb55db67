#pragma once
// What the X server shows: pixels taken from the screen itself (the root
// window), not repainted by the widgets as QWidget::grab would.
#include <QImage>
#include <QRect>
#include <QWidget>

namespace testing_support {

// The screen's pixels in rect (global coordinates).
QImage ScreenPixels(const QRect& rect);

// How many pixels differ between two pictures of one size (all of them
// when the sizes differ).
int DifferingPixels(const QImage& a, const QImage& b);

// Waits until rect shows the same pixels twice in a row, 300 ms apart,
// and returns them; a null picture when it never settled within 20 s.
QImage SettledPixels(const QRect& rect);

// Waits until rect shows expected again (true) or 20 s have passed (false).
bool ShowsAgain(const QRect& rect, const QImage& expected, int* differing);

// Waits until rect no longer shows before (a window lies over it).
bool Covered(const QRect& rect, const QImage& before);

// True when window is shown on the screen (mapped and exposed).
bool IsExposed(const QWidget* window);

// The band of window from its client top down to the bottom of child
// (global coordinates), e.g. the menu bar and toolbar.
QRect BandDownTo(const QWidget* window, const QWidget* child);

}  // namespace testing_support
