#pragma once
// Registers the classes of the system-integration components (registry
// keys, Start-menu folders and links, the uninstaller) with their published
// properties and defaults, so that form declarations can create them.
// Registers the install object model first; calling again does nothing.

void RegisterIntegrationClasses();
