// POSIX backend of the platform interfaces.
