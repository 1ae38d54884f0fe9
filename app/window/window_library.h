#pragma once
// The few behaviours of a classic desktop widget library that the window
// relies on, as a thin layer over Qt Widgets, one job a file:
//   - error_box.h: a failure leaving an event handler is shown in the
//     standard error box; handlers are bound to a control's event;
//   - fields.h: one-line fields take an inserted text up to its first line
//     break, and type nothing on an Alt+letter that is no shortcut;
//   - lists.h: editable drop-down lists keep what the user typed, exactly,
//     complete typed text inline, and step, open and follow the wheel from
//     the item their text names;
//   - controls.h: radio buttons and check boxes that react to a click
//     anywhere on them, static text boxes, bevel lines, announcements;
//   - application.h: the application's set-up for the window.
// What assistive tools are told of these controls is accessibility.cpp's,
// where they are on screen accessible_extents*.cpp's.

#include "app/window/application.h"
#include "app/window/controls.h"
#include "app/window/error_box.h"
#include "app/window/fields.h"
#include "app/window/lists.h"
