// DataDialogs: makes the main window create the pile and method dialogs on first use.
#pragma once

class TMainForm;

// Pile Material, Circular and Noncircular Pile Properties, Computation Methods.
void InstallDataDialogs(TMainForm& form);
