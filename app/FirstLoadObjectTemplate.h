#pragma once

namespace emberglen {

// Registers the persistent set's template (FirstLoadObject::kTemplateName): the managers of every
// layer that keep state across scenes. A session without it runs on managers made on demand.
void RegisterFirstLoadObjectTemplate();

}  // namespace emberglen
