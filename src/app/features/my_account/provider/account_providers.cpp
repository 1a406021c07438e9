/*
 * Registers the factories for the account repositories and holders; each factory reads its
 * dependencies from the container.
 */
#include "features/my_account/provider/account_providers.h"

#include "core/service/http_client/http_client_provider.h"
#include "core/session/user_scope.h"
#include "features/auth/provider/auth_providers.h"

namespace stocura {

const Provider<ProfileNotifier> profileProvider{
    "profile", [](ProviderContainer& c) {
        // The profile holder is built over the auth repository, whose getProfile, updateProfile
        // and uploadAvatar it calls.
        return joinUserScope(c, std::make_shared<ProfileNotifier>(c.read(authRepositoryProvider)));
    }};

const Provider<account::InvitationRepository> invitationRepositoryProvider{
    "invitationRepository",
    [](ProviderContainer& c) { return std::make_shared<account::InvitationRepository>(c.read(apiServiceProvider)); }};

const Provider<InvitationNotifier> invitationProvider{
    "invitation", [](ProviderContainer& c) {
        // The raw container pointer is kept so acceptInvitation can later read profileProvider;
        // the container must outlive the holder.
        return joinUserScope(c, std::make_shared<InvitationNotifier>(c.read(invitationRepositoryProvider), &c));
    }};

const Provider<CompatibleReaderRepository> compatibleReaderRepositoryProvider{
    "compatibleReaderRepository",
    [](ProviderContainer& c) { return std::make_shared<CompatibleReaderRepository>(c.read(httpClientProvider)); }};

const Provider<CompatibleReadersNotifier> compatibleReadersProvider{
    "compatibleReaders", [](ProviderContainer& c) {
        // Not joined to the user scope, unlike the profile and invitation holders.
        return std::make_shared<CompatibleReadersNotifier>(c.read(compatibleReaderRepositoryProvider));
    }};

}  // namespace stocura
