/*
 * Builds the name that messages use for a topic, from its first ID and its title.
 */
#include "topic_model.h"

namespace hlp {

std::string TTopic::Name() const {
    std::string name = ids.empty() ? std::string("without topic ID") : ids.front();
    if (!title.empty()) name += " (\"" + title + "\")";
    return name;
}

}  // namespace hlp
