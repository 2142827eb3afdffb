#pragma once
// Publishes the install component (TInstall with its records and picture)
// and TProgramLauncher in the class registry, so that form declarations can
// create them; registers the object model, the integration components and
// the net location first. Calling again does nothing.

void RegisterInstallClasses();
