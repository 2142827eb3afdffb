#pragma once
// Publishes the translation unit's classes (TLanguage, TTranslator,
// TTranslateLabel, TTranslateBitBtn) and the class library's visual classes
// in the class registry, so that form declarations can name them. Calling
// again does nothing.

void RegisterTranslatorClasses();
