// The helpers of this library live in their own files.
