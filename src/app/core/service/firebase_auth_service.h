#pragma once

#include "state/provider.h"

namespace stocura {

// The identity object the account repository holds. It keeps nothing and
// offers nothing; creating it fails when the identity client did not start.
class FirebaseAuthService {};

extern const Provider<FirebaseAuthService> firebaseAuthServiceProvider;

}  // namespace stocura
