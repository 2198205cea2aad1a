#pragma once

// The program's own settings on the application object: its name, the
// caption of its boxes, its desktop entry and its language. Given before
// Application->Initialize, by the program and by whatever drives its
// windows the program's way.
void setUpProgram();
