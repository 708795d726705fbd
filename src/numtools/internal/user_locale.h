#pragma once

namespace numtools {

// Makes the controls follow the user's locale in a program that does not read the regional
// settings itself: while no set has been installed, reads the user's locale into the set in
// force, and reads it again on each locale change that the application object receives, until
// the program installs a set of its own. A program that reads or sets them keeps charge of them.
// Called by each control as it is created, on the GUI thread.
void FollowUserLocaleUnlessSet();

} // namespace numtools
