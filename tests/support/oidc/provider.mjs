// An OpenID Connect provider for the sign-in tests, on loopback HTTPS under /auth. It issues
// JWT access tokens and refresh tokens to the two editions' clients. Settings come from the
// environment; it prints "listening <port>" once it serves.
//   OIDC_CERT, OIDC_KEY   PEM files of the server certificate (made by the test)
//   OIDC_WORLD_SECRET     the home edition's client secret
//   OIDC_ACCESS_TTL       access-token lifetime in seconds (default 3600)
//   OIDC_REGION           a "Region" claim for access tokens (default none)
import fs from 'node:fs';
import https from 'node:https';
import Provider from 'oidc-provider';

const env = process.env;
// Standard output carries only the "listening" line; the provider's own notes go to stderr.
for (const name of ['log', 'info', 'warn']) console[name] = (...parts) => process.stderr.write(`${parts.join(' ')}\n`);
const accessTtl = Number(env.OIDC_ACCESS_TTL || 3600);
const server = https.createServer({ cert: fs.readFileSync(env.OIDC_CERT), key: fs.readFileSync(env.OIDC_KEY) });

server.listen(0, '127.0.0.1', () => {
  const { port } = server.address();
  const origin = `https://127.0.0.1:${port}`;
  const issuer = `${origin}/auth`;
  const apiScopes = 'role WrenfoldWorldAPI WrenfoldClassroomAPI';

  const provider = new Provider(issuer, {
    clients: [{
      client_id: 'WRFD_WORLD',
      client_secret: env.OIDC_WORLD_SECRET,
      application_type: 'native',
      redirect_uris: ['http://127.0.0.1/'],
      post_logout_redirect_uris: ['http://127.0.0.1/'],
      grant_types: ['authorization_code', 'refresh_token'],
      response_types: ['code'],
      token_endpoint_auth_method: 'client_secret_basic',
    }],
    scopes: ['openid', 'offline_access', 'profile', 'email', 'role', 'WrenfoldWorldAPI', 'WrenfoldClassroomAPI'],
    claims: { openid: ['sub'], profile: ['name', 'preferred_username'], email: ['email'], role: ['role'] },
    pkce: { required: () => true },
    features: {
      devInteractions: { enabled: true },
      rpInitiatedLogout: { enabled: true },
      resourceIndicators: {
        enabled: true,
        defaultResource: () => `${origin}/world/api/`,
        useGrantedResource: () => true,
        getResourceServerInfo: () => ({ scope: apiScopes, accessTokenFormat: 'jwt', accessTokenTTL: accessTtl }),
      },
    },
    issueRefreshToken: async (ctx, client) => client.grantTypeAllowed('refresh_token'),
    extraTokenClaims: async () => (env.OIDC_REGION ? { Region: env.OIDC_REGION } : undefined),
    findAccount: async (ctx, id) => ({
      accountId: id,
      claims: async () => ({ sub: id, name: 'Pupil One', preferred_username: id, email: `${id}@example.test`, role: 'Student' }),
    }),
    ttl: { AccessToken: accessTtl, IdToken: 3600, RefreshToken: 86400 },
  });
  provider.proxy = false;
  // Loopback replies of native apps may use any port (RFC 8252), for sign-out as for sign-in.
  const allowed = provider.Client.prototype.postLogoutRedirectUriAllowed;
  provider.Client.prototype.postLogoutRedirectUriAllowed = function allowLoopback(value) {
    const parsed = URL.parse ? URL.parse(value) : new URL(value);
    if (this.applicationType === 'native' && parsed && parsed.protocol === 'http:' && parsed.hostname === '127.0.0.1') {
      parsed.port = '';
      return this.postLogoutRedirectUris.some((uri) => new URL(uri).href === parsed.href);
    }
    return allowed.call(this, value);
  };

  const callback = provider.callback();
  server.on('request', (req, res) => {
    if (req.url === '/auth' || req.url.startsWith('/auth/') || req.url.startsWith('/auth?')) {
      req.originalUrl = req.url;
      req.baseUrl = '/auth';
      req.url = req.url.slice(5) || '/';
      callback(req, res);
    } else {
      res.statusCode = 404;
      res.end();
    }
  });
  process.stdout.write(`listening ${port}\n`);
});
