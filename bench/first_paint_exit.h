#pragma once

class QWidget;

// Ends the process as soon as the window's first paint is on screen: the queued call runs once
// the repaint that delivered the paint event has painted every child and flushed the backing
// store. Tearing down is left to the system, so a run measures start-up and nothing after it.
// The application object must exist.
void ExitAfterFirstPaint(QWidget& window);
