/*
 * Fetches the current scene's vitals service, null when none is provided.
 */
#include "records/Vitals.h"

#include "services/GameServices.h"

namespace records {

Vitals* Vitals::Find() { return services::Get<Vitals>(); }

}  // namespace records
