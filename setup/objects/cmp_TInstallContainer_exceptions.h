/*
 * Each error class only inherits its base's constructors, so the classes differ by type alone and
 * a handler picks its level of the hierarchy by the type it catches. IEInstallContainer,
 * IEFileRelated, IEFileContainer and the later list and group errors derive straight from
 * IException.
 */
#pragma once
// The error classes of the install object model. Their texts pass through
// the main translator before the placeholders are filled (IException).

#include "support/IException.h"

class IEInstallContainer : public IException {
public:
    using IException::IException;
};
class IEFileRelated : public IException {
public:
    using IException::IException;
};
// Derives from IEFileRelated, so a handler for IEFileRelated also catches it; Compress catches
// this type alone to tolerate a missing net location.
class IEFileRel_NoNetLocation : public IEFileRelated {
public:
    using IEFileRelated::IEFileRelated;
};
class IEFileContainer : public IException {
public:
    using IException::IException;
};
// Both file-container errors derive from IEFileContainer, so a handler for that class catches them
// too.
class IEfcDuplicateFile : public IEFileContainer {
public:
    using IEFileContainer::IEFileContainer;
};
class IEfcSetAttributes : public IEFileContainer {
public:
    using IEFileContainer::IEFileContainer;
};
class IENoQuorvelPath : public IException {
public:
    using IException::IException;
};
class IECustomInstallFile : public IException {
public:
    using IException::IException;
};
class IECustomInstallFileList : public IException {
public:
    using IException::IException;
};
class IEContainerList : public IException {
public:
    using IException::IException;
};
class IEInstallGroup : public IException {
public:
    using IException::IException;
};
