-- zpvdb: superuser
-- A policy keeps a query's own conditions from running before it unless they cannot reveal a
-- row (leakproof); the full-text match then could not use its index. Matching a document
-- vector against a query raises no error that depends on the row and says nothing else.
alter function pg_catalog.ts_match_vq(tsvector, tsquery) leakproof;
