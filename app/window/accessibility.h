#pragma once
// What assistive tools are told of the window's own controls: each has an
// interface of its own (accessibility.cpp), built by a factory that Qt asks
// before its built-in ones.

#include <QWidget>

namespace ringwerk::window {

// Puts the factory in place, once.
void InstallAccessibleFactory();

// Called at the end of the constructor of each control with an interface of
// its own. While assistive tools listen, Qt may already have built the stock
// interface while the base class was being constructed; that one is
// replaced.
void UseOwnAccessible(QWidget* widget);

}  // namespace ringwerk::window
