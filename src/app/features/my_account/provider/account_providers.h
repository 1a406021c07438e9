#pragma once

#include "features/my_account/provider/compatible_readers_notifier.h"
#include "features/my_account/provider/invitation_notifier.h"
#include "features/my_account/provider/profile_notifier.h"
#include "state/provider.h"

namespace stocura {

// The profile and invitation holders belong to the signed-in user and join
// the user scope; the reader catalogue is the same for everybody. All live
// for the run.
extern const Provider<ProfileNotifier> profileProvider;
extern const Provider<account::InvitationRepository> invitationRepositoryProvider;
extern const Provider<InvitationNotifier> invitationProvider;
extern const Provider<CompatibleReaderRepository> compatibleReaderRepositoryProvider;
extern const Provider<CompatibleReadersNotifier> compatibleReadersProvider;

}  // namespace stocura
